-- Seed data of a new installation. :DIR_TRABALHO and :DIR_IMAGEM are folders ending with "/",
-- :HOJE the installation date. The version date is the oldest the migrations accept.

INSERT INTO PARAM (DIR_TRABALHO, DIR_IMAGEM, HOST, PORTA, FORMA_ACESSO, USUARIO, SENHA,
                   MARGEM_INFERIOR, MARGEM_SUPERIOR, UTILIZA_LEITORA, EXIGE_USUARIO_SENHA,
                   DT_VERSAO, OCULTA_SENHA)
VALUES (:DIR_TRABALHO, :DIR_IMAGEM, '127.0.0.1', '8085', '0', NULL, NULL,
        10, 10, 'F', 'F', DATE '2005-06-02', 'F');

-- Screens known to the permission gate; flags: consult, insert, alter, delete.
INSERT INTO TELAS VALUES ('F_CCFBACEN',     'Consulta CCF Bacen',            'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_CHCONFIRMEI',  'Consulta Cheque + Confirmei',   'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_CHFINANCEIRA', 'Consulta Cheque + Financeira',  'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_PENDENCIAFIN', 'Consulta Pendência Financeira', 'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_CONCENTRE',    'Consulta Concentre',            'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_JURIDICANAC',  'Consulta Jurídica Nacional',    'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_TCONFIRMA',    'Consulta Tele Confirma',        'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_INFOAUTO',     'Consulta Info Auto',            'T', 'F', 'F', 'F');
INSERT INTO TELAS VALUES ('F_PERFIL',       'Cadastro de Perfil',            'F', 'T', 'T', 'T');
INSERT INTO TELAS VALUES ('F_USUARIO',      'Cadastro de Usuário',           'F', 'T', 'T', 'T');
INSERT INTO TELAS VALUES ('F_DEFPERFIL',    'Definição de Perfil',           'F', 'F', 'T', 'F');
INSERT INTO TELAS VALUES ('F_CONFIG',       'Painel de Controle',            'F', 'F', 'T', 'F');
INSERT INTO TELAS VALUES ('F_BACKUP',       'Backup do Banco de Dados',      'F', 'T', 'F', 'F');

INSERT INTO PERFIL (COD_PERFIL, DESCRICAO) VALUES (1, 'ADMINISTRADOR');

-- The administrator profile holds every right on every installed screen.
INSERT INTO TELAPERFIL (COD_PERFIL, TELA, CONSULTA, INCLUSAO, ALTERACAO, EXCLUSAO)
SELECT 1, TELA, 'T', 'T', 'T', 'T' FROM TELAS;

-- No password: the first sign-on asks for one.
INSERT INTO USUARIO (COD_USUARIO, COD_PERFIL, NOME, DT_INCLUSAO, SENHA)
VALUES (1, 1, 'ADMIN', :HOJE, NULL);
